# The JNI half of the host bridge (platform/java/jni/) needs a Java VM, so it is not part of
# ironform_platform: it forms ironform_jni, which only what talks to a real VM links (phone
# builds, the Java bridge tests). The game and the desktop program use InProcessHostBridge.
get_target_property(java_platform_sources ironform_platform SOURCES)
list(FILTER java_platform_sources EXCLUDE REGEX "/platform/java/jni/")
set_property(TARGET ironform_platform PROPERTY SOURCES ${java_platform_sources})

find_package(JNI COMPONENTS JVM)
find_package(Java COMPONENTS Development)
if(JNI_FOUND AND Java_Development_FOUND)
  ironform_glob_sources(jni_sources platform/java/jni)
  add_library(ironform_jni STATIC ${jni_sources})
  # Public: what links the JNI library may speak JNI itself (the bridge tests do).
  target_include_directories(ironform_jni PUBLIC ${CMAKE_SOURCE_DIR} ${JNI_INCLUDE_DIRS})
  target_link_libraries(ironform_jni PUBLIC ironform_platform ${JAVA_JVM_LIBRARY})
  include(${CMAKE_SOURCE_DIR}/java/java.cmake)
else()
  message(STATUS "No JDK found: ironform_jni, the jars and the Java bridge tests are not built")
endif()
