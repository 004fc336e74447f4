package com.ironform.engine;

/**
 * The engine's side of the host bridge. The host activity puts itself in {@link #currentActivity}
 * before the game starts; the game calls its methods by name, and the activity answers through
 * {@link #sendMessage}.
 */
public final class IronformPlayer {
    /**
     * The host activity. Typed as Object so that this class builds without the Android SDK; the
     * game reaches the activity's methods by name, whatever its class.
     */
    public static volatile Object currentActivity;

    private IronformPlayer() {}

    /**
     * Queues a message for the scene object named {@code object}: its component's operation
     * {@code method} runs with {@code text} on the game's main thread, at the next frame. Any
     * thread may call it.
     */
    public static native void sendMessage(String object, String method, String text);
}
