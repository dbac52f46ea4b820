# Cross-compiling for 32-bit Windows with mingw-w64. The posix-thread
# compilers are required: the win32-thread ones lack std::mutex, which
# GoogleTest needs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(QV_TOOL_PREFIX i686-w64-mingw32)
set(CMAKE_C_COMPILER   ${QV_TOOL_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QV_TOOL_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER  ${QV_TOOL_PREFIX}-windres)
set(CMAKE_DLLTOOL      ${QV_TOOL_PREFIX}-dlltool)
set(CMAKE_OBJDUMP      ${QV_TOOL_PREFIX}-objdump)
set(CMAKE_OBJCOPY      ${QV_TOOL_PREFIX}-objcopy)
set(CMAKE_STRIP        ${QV_TOOL_PREFIX}-strip)

set(CMAKE_FIND_ROOT_PATH /usr/${QV_TOOL_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Lets ctest and gtest_discover_tests start the .exe files. The run script
# provides the environment (prefix, display) that the emulator needs.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)

# windres runs the C preprocessor over a script; asked to, the preprocessor
# also writes the headers it read, so that a change to a header of ids
# rebuilds every script that includes it.
set(CMAKE_DEPFILE_FLAGS_RC
    "--preprocessor-arg=-MD --preprocessor-arg=-MT --preprocessor-arg=<OBJECT> --preprocessor-arg=-MF --preprocessor-arg=<DEP_FILE>")
