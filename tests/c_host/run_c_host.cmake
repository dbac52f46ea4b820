# The C host (c_host.c) three ways, each run under the emulator: built with
# mingw in the tree (the reference), and in MSVC mode against the SDK,
# once by name (a CMake project whose compiler is clang-cl, linking
# quorvanev6::c) and once by ordinal (clang and lld-link on a plain command
# line, linking quorvanev6_ordinals.lib). Each must pass its own checks,
# and the transcripts of the MSVC builds must be the mingw one byte for
# byte. objdump tells how each MSVC build imports: by name, the 13
# C-callable functions of the header undecorated; by ordinal, their
# ordinals of the .def and no name.
#   cmake -DROOT=. -DSDK=build/sdk -DWORK=dir -DMINGW_HOST=build/bin/c_host.exe
#         -DEMULATOR=wine -DOBJDUMP=... -DCLANG=... -DLLD_LINK=... -DLLVM_DLLTOOL=...
#         -P run_c_host.cmake
cmake_minimum_required(VERSION 3.22)
include(${ROOT}/cmake/def_exports.cmake)

function(qv_run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT rc EQUAL 0)
        string(REPLACE ";" " " line "${ARGN}")
        message(FATAL_ERROR "failed (${rc}): ${line}\n${out}")
    endif()
endfunction()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/system" "${WORK}/by-ordinal")

# The system DLLs' import libraries, from the .def files beside the
# project: only what the host calls.
set(system_libs "")
foreach(dll kernel32 user32 gdi32 msvcrt)
    qv_run(${LLVM_DLLTOOL} -m i386 -k -d ${ROOT}/tests/c_host/msvc/${dll}.def -l ${WORK}/system/${dll}.lib)
    list(APPEND system_libs ${WORK}/system/${dll}.lib)
endforeach()

# By name: configured and built as a host developer's CMake project.
qv_run(${CMAKE_COMMAND} -S ${ROOT}/tests/c_host/msvc -B ${WORK}/by-name -G Ninja -DCMAKE_BUILD_TYPE=Release
       -DCMAKE_TOOLCHAIN_FILE=${ROOT}/tests/c_host/msvc/toolchain-clang-cl.cmake
       -DCMAKE_PREFIX_PATH=${SDK} -DQV_SYSTEM_LIBS=${WORK}/system)
qv_run(${CMAKE_COMMAND} --build ${WORK}/by-name)

# By ordinal: the compiler's and the linker's own command lines, with
# lld-link's default options (/safeseh among them).
set(wine_include /usr/include/wine/wine)
set(objects "")
foreach(source c_host entry)
    qv_run(${CLANG} --target=i686-pc-windows-msvc -std=c11 -O2 -Wall -Wextra -pedantic -Werror -D_MSVCR_VER=0
           -isystem ${wine_include}/msvcrt -isystem ${wine_include}/windows -I${SDK}/include -I${ROOT}
           -c ${ROOT}/tests/c_host/${source}.c -o ${WORK}/by-ordinal/${source}.obj)
    list(APPEND objects ${WORK}/by-ordinal/${source}.obj)
endforeach()
qv_run(${LLD_LINK} /nodefaultlib /entry:c_host_entry /subsystem:console ${objects}
       ${SDK}/lib/quorvanev6_ordinals.lib ${system_libs} /out:${WORK}/by-ordinal/c_host.exe)
file(GLOB dlls ${SDK}/bin/*.dll)
file(COPY ${dlls} DESTINATION ${WORK}/by-ordinal)

# The C-callable functions: those the header declares outside its part
# for C++ hosts of the framework.
file(READ ${SDK}/include/quorvanev6.h header)
string(FIND "${header}" "#if defined(__cplusplus) && !defined(QV_NO_FRAMEWORK)" framework_part)
if(framework_part EQUAL -1)
    message(FATAL_ERROR "quorvanev6.h: no part for the framework's hosts found")
endif()
string(SUBSTRING "${header}" 0 ${framework_part} c_part)
string(REGEX MATCHALL "QVCALL[ \t\n]+QV[A-Za-z0-9_]+[ \t\n]*\\(" declared "${c_part}")
list(TRANSFORM declared REPLACE "QVCALL[ \t\n]+(QV[A-Za-z0-9_]+).*" "\\1")
list(SORT declared)
list(LENGTH declared n_declared)
if(NOT n_declared EQUAL 13)
    message(FATAL_ERROR "quorvanev6.h declares ${n_declared} C-callable functions, not 13: ${declared}")
endif()
qv_read_def(${ROOT}/frame/quorvanev6.def def)
set(declared_ordinals "")
foreach(name IN LISTS declared)
    list(FIND def_NAMES ${name} index)
    list(GET def_ORDINALS ${index} ordinal)
    list(APPEND declared_ordinals ${ordinal})
endforeach()
list(SORT declared_ordinals COMPARE NATURAL)

# imports(EXE NAMES ORDINALS): what EXE imports of quorvanev6.dll, as
# objdump -p gives it ("<none>" for a name when it imports by ordinal).
function(imports exe names_out ordinals_out)
    execute_process(COMMAND ${OBJDUMP} -p ${exe} OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
    string(FIND "${dump}" "DLL Name: quorvanev6.dll" at)
    if(NOT rc EQUAL 0 OR at EQUAL -1)
        message(FATAL_ERROR "${exe} imports nothing of quorvanev6.dll")
    endif()
    string(SUBSTRING "${dump}" ${at} -1 dump)
    string(FIND "${dump}" "\n\n" end)
    string(SUBSTRING "${dump}" 0 ${end} dump)
    string(REGEX MATCHALL "\n\t[0-9a-f]+\t *[0-9]+  [^\n]+" rows "${dump}")
    set(names "")
    set(ordinals "")
    foreach(row IN LISTS rows)
        string(REGEX MATCH "\t *([0-9]+)  ([^\n]+)$" _ "${row}")
        list(APPEND ordinals ${CMAKE_MATCH_1})
        list(APPEND names ${CMAKE_MATCH_2})
    endforeach()
    list(SORT names)
    list(SORT ordinals COMPARE NATURAL)
    set(${names_out} "${names}" PARENT_SCOPE)
    set(${ordinals_out} "${ordinals}" PARENT_SCOPE)
endfunction()

imports(${WORK}/by-name/c_host.exe names ordinals)
if(NOT names STREQUAL declared)
    message(FATAL_ERROR "the build by name imports ${names};\nexpected the header's C-callable functions, "
                        "undecorated: ${declared}")
endif()
imports(${WORK}/by-ordinal/c_host.exe names ordinals)
string(REPEAT "<none>;" ${n_declared} none)
string(REGEX REPLACE ";$" "" none "${none}")
if(NOT ordinals STREQUAL declared_ordinals OR NOT names STREQUAL none)
    message(FATAL_ERROR "the build by ordinal imports ordinals ${ordinals} with names ${names};\n"
                        "expected ${declared_ordinals}, by ordinal alone")
endif()

# The three runs. Each checks its own values (its exit code is the count
# of wrong ones); the transcripts, as the programs wrote them, must agree
# byte for byte.
foreach(build mingw by-name by-ordinal)
    if(build STREQUAL mingw)
        set(exe ${MINGW_HOST})
    else()
        set(exe ${WORK}/${build}/c_host.exe)
    endif()
    set(file ${WORK}/${build}.txt)
    execute_process(COMMAND ${EMULATOR} ${exe} RESULT_VARIABLE rc OUTPUT_FILE ${file} ERROR_VARIABLE errors
                    TIMEOUT 60)
    file(READ ${file} transcript)
    if(NOT rc EQUAL 0 OR NOT transcript MATCHES "\n[0-9]+ checks, 0 wrong\r?\n$")
        message(FATAL_ERROR "the ${build} build of the C host ended with ${rc}:\n${transcript}\n${errors}")
    endif()
    if(build STREQUAL mingw)
        string(REGEX MATCH "[0-9]+ checks" checks "${transcript}")
        continue()
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/mingw.txt ${file} RESULT_VARIABLE differ)
    if(NOT differ EQUAL 0)
        execute_process(COMMAND diff -u ${WORK}/mingw.txt ${file} OUTPUT_VARIABLE difference)
        message(FATAL_ERROR "the ${build} build's transcript is not the mingw build's:\n${difference}")
    endif()
endforeach()
file(SIZE ${WORK}/mingw.txt bytes)
message(STATUS "the C host built with mingw, in MSVC mode by name (${n_declared} names) and by ordinal "
               "(${n_declared} ordinals): ${checks} right in each, one transcript of ${bytes} bytes "
               "(${WORK}/mingw.txt)")
