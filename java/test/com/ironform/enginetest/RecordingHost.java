package com.ironform.enginetest;

import com.ironform.engine.IronformPlayer;
import java.util.ArrayList;
import java.util.List;

/**
 * A host activity for tests: it records every host method the game calls, with its arguments,
 * and answers the way a real host does when told to. Tests drive its controls through the same
 * bridge the game uses and read the record through {@link #takeCalls}.
 */
public final class RecordingHost {
    private final List<String[]> calls = new ArrayList<>();
    private volatile String channel;          // answered to "Version"; null = no answer
    private volatile boolean videosSucceed;   // answer "GameVideo1" with a success message

    /** Makes a fresh host the current activity. */
    public static RecordingHost install() {
        RecordingHost host = new RecordingHost();
        IronformPlayer.currentActivity = host;
        return host;
    }

    // The host methods the game calls.
    public void GameVideo1(String type) {
        record("GameVideo1", type);
        if (videosSucceed) IronformPlayer.sendMessage("AndroidObj", "AdSuccessCallBack", type);
    }
    public void ChaPing() { record("ChaPing"); }
    public void BtnChaPing() { record("BtnChaPing"); }
    public void KeFu() { record("KeFu"); }
    public void MoreGame() { record("MoreGame"); }
    public void QorToAndroidExit() { record("QorToAndroidExit"); }
    public void TimerAD() { record("TimerAD"); }
    public void DeleteAllAD() { record("DeleteAllAD"); }
    public void Version() {
        record("Version");
        String answer = channel;
        if (answer != null) IronformPlayer.sendMessage("AndroidObj", "SetVersion", answer);
    }
    public void YinSiXieYi() { record("YinSiXieYi"); }
    public void DelayChaPing() { record("DelayChaPing"); }
    public void TimerChaPing() { record("TimerChaPing"); }

    // Controls for tests.
    public void answerVersionWith(String name) { channel = name; }
    public void letVideosSucceed(String yes) { videosSucceed = "true".equals(yes); }
    public void clearCurrentActivity() { IronformPlayer.currentActivity = null; }
    public void fails() { throw new IllegalStateException("the host failed"); }

    /** Sends a message to the game from this thread. */
    public void send(String object, String method, String text) {
        IronformPlayer.sendMessage(object, method, text);
    }

    /** Sends a message to the game from a thread of the host's own, as a UI thread would. */
    public void sendFromOwnThread(String object, String method, String text)
            throws InterruptedException {
        Thread thread = new Thread(() -> IronformPlayer.sendMessage(object, method, text));
        thread.start();
        thread.join();
    }

    /** Every call since the last take: the method name followed by its arguments. */
    public synchronized String[][] takeCalls() {
        String[][] taken = calls.toArray(new String[0][]);
        calls.clear();
        return taken;
    }

    private synchronized void record(String method, String... args) {
        String[] call = new String[args.length + 1];
        call[0] = method;
        System.arraycopy(args, 0, call, 1, args.length);
        calls.add(call);
    }
}
