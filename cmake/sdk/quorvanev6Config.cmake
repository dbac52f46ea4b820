# The quorvanev6 SDK as a CMake package:
#
#   find_package(quorvanev6 6.75 REQUIRED)
#   add_executable(myhost WIN32 main.cpp)
#   target_link_libraries(myhost PRIVATE quorvanev6::quorvanev6)
#   quorvanev6_copy_dlls(myhost)
#
# A host that calls only the C-callable exports, with any compiler of
# 32-bit Windows (mingw, MSVC, clang-cl):
#
#   add_executable(myhost main.c)
#   target_link_libraries(myhost PRIVATE quorvanev6::c)
#   quorvanev6_copy_dlls(myhost)
#
# Imported targets:
#   quorvanev6::framework   the framework DLL qvframework.dll, its import
#                           library and headers (afxwin.h); an executable
#                           that links it gets the program's entry WinMain
#                           (libqvframework_main.a)
#   quorvanev6::quorvanev6  quorvanev6.dll, its import library and headers
#                           (quorvanev6.h); links quorvanev6::framework
#   quorvanev6::c           quorvanev6.dll for a host that calls only the
#                           C-callable exports (docs/c-hosts.md), in C or
#                           in C++ with QV_NO_FRAMEWORK defined: the header
#                           and the import library, nothing of the
#                           framework (no flags, no entry, no link). With a
#                           compiler of the MSVC ABI (MSVC, clang-cl, clang
#                           for *-windows-msvc) the import library is
#                           lib/quorvanev6.lib, else lib/libquorvanev6.a
#                           (lib/quorvanev6_ordinals.lib, which binds by
#                           ordinal, is for a link line of the host's own)
# Variables:
#   quorvanev6_RUNTIME_DLLS every DLL a host needs beside its executable:
#                           the two DLLs and the shared run-time DLLs
# Function:
#   quorvanev6_copy_dlls(TARGET) copies those DLLs beside TARGET's file
#                           after each build of it
#
# Every module of a host's process must link the same shared C++ run-time,
# so that exceptions unwind across them: the framework target passes
# -shared-libgcc to whatever links it.
get_filename_component(_quorvanev6_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

if(NOT TARGET quorvanev6::framework)
    add_library(quorvanev6::framework SHARED IMPORTED)
    set_target_properties(quorvanev6::framework PROPERTIES
        IMPORTED_LOCATION "${_quorvanev6_root}/bin/qvframework.dll"
        IMPORTED_IMPLIB "${_quorvanev6_root}/lib/libqvframework.a"
        INTERFACE_INCLUDE_DIRECTORIES "${_quorvanev6_root}/include"
        INTERFACE_LINK_OPTIONS "-shared-libgcc"
        # Message maps name handlers by bare name too (afxwnd.h).
        INTERFACE_COMPILE_OPTIONS "$<$<COMPILE_LANGUAGE:CXX>:-fms-extensions>"
        # The program's entry (afxapp.h): WinMain from a static library,
        # named undefined up front because the C run-time asks for it last.
        INTERFACE_LINK_LIBRARIES
            "$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:${_quorvanev6_root}/lib/libqvframework_main.a;${_quorvanev6_root}/lib/libqvframework.a;-Wl,-u,_WinMain@16>")
endif()

if(NOT TARGET quorvanev6::quorvanev6)
    add_library(quorvanev6::quorvanev6 SHARED IMPORTED)
    set_target_properties(quorvanev6::quorvanev6 PROPERTIES
        IMPORTED_LOCATION "${_quorvanev6_root}/bin/quorvanev6.dll"
        IMPORTED_IMPLIB "${_quorvanev6_root}/lib/libquorvanev6.a"
        INTERFACE_INCLUDE_DIRECTORIES "${_quorvanev6_root}/include"
        INTERFACE_LINK_LIBRARIES quorvanev6::framework)
endif()

# The MSVC ABI's linkers (link.exe, lld-link) take the .lib; under their
# default /safeseh they refuse the GNU import library.
if(NOT TARGET quorvanev6::c)
    set(_quorvanev6_implib "${_quorvanev6_root}/lib/libquorvanev6.a")
    foreach(_quorvanev6_lang C CXX)
        if(CMAKE_${_quorvanev6_lang}_COMPILER_ID STREQUAL "MSVC"
           OR CMAKE_${_quorvanev6_lang}_SIMULATE_ID STREQUAL "MSVC")
            set(_quorvanev6_implib "${_quorvanev6_root}/lib/quorvanev6.lib")
        endif()
    endforeach()
    add_library(quorvanev6::c SHARED IMPORTED)
    set_target_properties(quorvanev6::c PROPERTIES
        IMPORTED_LOCATION "${_quorvanev6_root}/bin/quorvanev6.dll"
        IMPORTED_IMPLIB "${_quorvanev6_implib}"
        INTERFACE_INCLUDE_DIRECTORIES "${_quorvanev6_root}/include")
    unset(_quorvanev6_implib)
    unset(_quorvanev6_lang)
endif()

file(GLOB quorvanev6_RUNTIME_DLLS "${_quorvanev6_root}/bin/*.dll")

function(quorvanev6_copy_dlls target)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${quorvanev6_RUNTIME_DLLS} $<TARGET_FILE_DIR:${target}>
        COMMENT "Copying the quorvanev6 DLLs beside ${target}"
        VERBATIM)
endfunction()

set(quorvanev6_FOUND TRUE)
