# The SDK as a host developer gets it: packed as its zip, unpacked into an
# empty folder, each sample application (Ledger, Cardfile, Easel) configured from
# there with nothing but the SDK's toolchain file and CMAKE_PREFIX_PATH,
# without a single CMake warning (developer warnings included), and built
# twice: its folder alone, copied without its demo/ as a host copies the
# application (it must need nothing else, and by default asks for no
# demo); and in the SDK with its demo (-D<SAMPLE>_DEMO=ON), which is
# run under the emulator, driving the application (--auto): it must end by
# itself with exit code 0 and its pictures.
#   cmake -DSDK=build/sdk -DNAME=<the SDK's name> -DWORK=dir -DEMULATOR=... -P build_sample.cmake
cmake_minimum_required(VERSION 3.22)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/unpacked")
execute_process(COMMAND ${CMAKE_COMMAND} -DSDK=${SDK} -DNAME=${NAME} -DZIP=${WORK}/${NAME}.zip
                        -P ${CMAKE_CURRENT_LIST_DIR}/../../cmake/pack_sdk.cmake RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "packing the SDK failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf "${WORK}/${NAME}.zip" WORKING_DIRECTORY "${WORK}/unpacked"
                RESULT_VARIABLE rc)
set(root "${WORK}/unpacked/${NAME}")
if(NOT rc EQUAL 0 OR NOT EXISTS "${root}/cmake/quorvanev6Config.cmake")
    message(FATAL_ERROR "the zip does not unpack into ${NAME}/ with its CMake package")
endif()

# configure_and_build(WHAT SOURCE BINARY [CACHE_ARGS...]): a sample's
# folder configured against the unpacked SDK and built; any CMake warning
# on the way fails the check.
function(configure_and_build what source binary)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -S "${source}" -B "${binary}" -G Ninja -Wdev -Wdeprecated
                -DCMAKE_TOOLCHAIN_FILE=${root}/cmake/toolchain-i686-mingw.cmake -DCMAKE_PREFIX_PATH=${root} ${ARGN}
        RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "configuring ${what} against the unpacked SDK failed:\n${log}")
    endif()
    if(log MATCHES "CMake (Deprecation )?Warning")
        message(FATAL_ERROR "configuring ${what} against the unpacked SDK gave a CMake warning:\n${log}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} --build "${binary}" RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "building ${what} against the unpacked SDK failed:\n${log}")
    endif()
endfunction()

foreach(sample ledger cardfile easel)
    string(TOUPPER ${sample} SAMPLE)

    # The application alone, its folder copied elsewhere without demo/.
    set(alone "${WORK}/alone/${sample}")
    file(COPY "${root}/samples/${sample}" DESTINATION "${WORK}/alone" PATTERN demo EXCLUDE)
    configure_and_build("${sample}, its folder alone," "${alone}" "${WORK}/${sample}-alone-build")
    if(NOT EXISTS "${WORK}/${sample}-alone-build/${sample}.exe")
        message(FATAL_ERROR "${sample}, its folder alone, built no ${sample}.exe")
    endif()

    # The demo, from the sample's own folder in the SDK; its pictures go to
    # a folder of the run, whose host path the emulator takes (Wine maps /
    # as drive Z:).
    set(out "${WORK}/${sample}-build")
    configure_and_build("${sample} with its demo" "${root}/samples/${sample}" "${out}" -D${SAMPLE}_DEMO=ON)
    set(shots "${WORK}/shots/${sample}")
    file(MAKE_DIRECTORY "${shots}")
    string(REPLACE "/" "\\" shots_windows "Z:${shots}")
    execute_process(COMMAND ${EMULATOR} "${out}/demo/${sample}_demo.exe" --key "Quorvane SDK Sample Check"
                            --auto "${shots_windows}"
                    RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log TIMEOUT 240)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${sample}'s demo built from the SDK ended with ${rc}:\n${log}")
    endif()
    file(GLOB pictures "${shots}/*.bmp")
    list(LENGTH pictures n)
    if(n EQUAL 0)
        message(FATAL_ERROR "${sample}'s demo built from the SDK ran but took no pictures:\n${log}")
    endif()
    message(STATUS "${sample} from the unpacked SDK built alone and with its demo, which ran: ${n} pictures")
endforeach()
file(REMOVE_RECURSE "${WORK}")
