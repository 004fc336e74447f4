# The Java side of the host bridge, compiled with javac: the engine's player class, and the
# recording host activity that the bridge tests run against.
include(UseJava)
set(CMAKE_JAVA_COMPILE_FLAGS -Xlint:all -Werror)

add_jar(ironform_java
  SOURCES ${CMAKE_SOURCE_DIR}/java/com/ironform/engine/IronformPlayer.java
  OUTPUT_DIR ${CMAKE_BINARY_DIR}/java)

add_jar(ironform_java_test
  SOURCES ${CMAKE_SOURCE_DIR}/java/test/com/ironform/enginetest/RecordingHost.java
  INCLUDE_JARS ironform_java
  OUTPUT_DIR ${CMAKE_BINARY_DIR}/java)
