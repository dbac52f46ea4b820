# Makes the shipped form of a built DLL: stripped, with its debug
# information in a file of its own that the stripped DLL names (a GNU debug
# link), so that a debugger given both finds the symbols.
#   cmake -DOBJCOPY=... -DSTRIP=... -DDLL=built.dll -DOUT_DLL=... -DOUT_DEBUG=... -P ship_dll.cmake
get_filename_component(debug_dir "${OUT_DEBUG}" DIRECTORY)
get_filename_component(dll_dir "${OUT_DLL}" DIRECTORY)
file(MAKE_DIRECTORY "${debug_dir}" "${dll_dir}")
execute_process(COMMAND ${OBJCOPY} --only-keep-debug "${DLL}" "${OUT_DEBUG}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "objcopy --only-keep-debug failed on ${DLL}")
endif()
execute_process(COMMAND ${STRIP} --strip-all -o "${OUT_DLL}" "${DLL}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "strip failed on ${DLL}")
endif()
# The link names the file and holds its checksum; objcopy finds the file
# by the path given, and the DLL keeps only its name.
get_filename_component(debug_name "${OUT_DEBUG}" NAME)
execute_process(COMMAND ${OBJCOPY} --add-gnu-debuglink=${debug_name} "${OUT_DLL}"
                WORKING_DIRECTORY "${debug_dir}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "objcopy --add-gnu-debuglink failed on ${OUT_DLL}")
endif()
