# Error reports name the operation a delayed call or a sequence ran: Boost.Stacktrace on
# libbacktrace turns the operation's address into its name (platform/core/OperationName.cpp).
find_package(Boost 1.74 REQUIRED COMPONENTS stacktrace_backtrace)
target_link_libraries(ironform_platform PRIVATE Boost::stacktrace_backtrace ${CMAKE_DL_LIBS})
set_property(SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/core/OperationName.cpp APPEND PROPERTY
             COMPILE_DEFINITIONS BOOST_STACKTRACE_LINK BOOST_STACKTRACE_USE_BACKTRACE)
