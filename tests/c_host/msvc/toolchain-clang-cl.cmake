# 32-bit Windows in MSVC mode, on Linux: clang-cl for i686-pc-windows-msvc,
# lld-link, Wine's Windows headers as the platform's headers, and msvcrt.dll
# as the C run-time (the one the library uses). There is no Windows SDK
# and no C run-time's start-up code here: programs link with /nodefaultlib,
# bring their own entry, and link the import libraries of the system DLLs
# that the caller made with llvm-dlltool, in QV_SYSTEM_LIBS.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR X86)

# Debian names the driver by its version only.
find_program(QV_CLANG_CL NAMES clang-cl clang-cl-14 REQUIRED)
find_program(QV_LLD_LINK NAMES lld-link REQUIRED)
find_program(QV_LLVM_LIB NAMES llvm-lib REQUIRED)
set(CMAKE_C_COMPILER ${QV_CLANG_CL})
set(CMAKE_C_COMPILER_TARGET i686-pc-windows-msvc)
set(CMAKE_LINKER ${QV_LLD_LINK})
set(CMAKE_AR ${QV_LLVM_LIB})

set(qv_wine_include /usr/include/wine/wine)
if(NOT EXISTS ${qv_wine_include}/windows/windows.h)
    message(FATAL_ERROR "Wine's Windows headers (Debian's libwine-dev) are not in ${qv_wine_include}")
endif()
# _MSVCR_VER=0: Wine's headers then declare msvcrt.dll's functions rather
# than the later run-time's inline forms. /GS-: the stack cookie lives in
# the C run-time's static part, which is not linked.
set(CMAKE_C_FLAGS_INIT "/GS- -D_MSVCR_VER=0 -imsvc ${qv_wine_include}/msvcrt -imsvc ${qv_wine_include}/windows")
# No manifest either: there is no manifest tool to embed it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "/nodefaultlib /manifest:no")

# The compiler's checks compile and make a static library: a program
# could not link before the system's import libraries exist.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# The system's libraries are those given, not the Windows SDK's (the
# platform's own default would name its import libraries by bare name).
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QV_SYSTEM_LIBS)
if(NOT QV_SYSTEM_LIBS)
    message(FATAL_ERROR "QV_SYSTEM_LIBS: the folder of kernel32.lib, user32.lib, gdi32.lib and msvcrt.lib")
endif()
set(qv_system_libs "")
foreach(lib kernel32 user32 gdi32 msvcrt)
    string(APPEND qv_system_libs " \"${QV_SYSTEM_LIBS}/${lib}.lib\"")
endforeach()
set(CMAKE_C_STANDARD_LIBRARIES "${qv_system_libs}" CACHE STRING "The system's import libraries")
