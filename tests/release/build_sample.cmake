# The SDK as a host developer gets it: packed as its zip, unpacked into an
# empty folder, each sample application (Ledger, Cardfile) configured from
# there with nothing but the SDK's toolchain file and CMAKE_PREFIX_PATH,
# built, and run under the emulator, driving itself (--auto); each must end
# by itself with exit code 0 and its pictures. Their sources must need
# nothing of this tree.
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

# Each sample, from its own folder of the unpacked SDK; its pictures go to
# a folder of the run, whose host path the emulator takes (Wine maps / as
# drive Z:).
foreach(sample ledger cardfile)
    set(out "${WORK}/${sample}-build")
    execute_process(
        COMMAND ${CMAKE_COMMAND} -S "${root}/samples/${sample}" -B "${out}" -G Ninja
                -DCMAKE_TOOLCHAIN_FILE=${root}/cmake/toolchain-i686-mingw.cmake -DCMAKE_PREFIX_PATH=${root}
        RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "configuring ${sample} from the unpacked SDK failed:\n${log}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} --build "${out}" RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "building ${sample} from the unpacked SDK failed:\n${log}")
    endif()

    set(shots "${WORK}/shots/${sample}")
    file(MAKE_DIRECTORY "${shots}")
    string(REPLACE "/" "\\" shots_windows "Z:${shots}")
    execute_process(COMMAND ${EMULATOR} "${out}/${sample}.exe" --key "Quorvane SDK Sample Check" --auto "${shots_windows}"
                    RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log TIMEOUT 240)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${sample} built from the SDK ended with ${rc}:\n${log}")
    endif()
    file(GLOB pictures "${shots}/*.bmp")
    list(LENGTH pictures n)
    if(n EQUAL 0)
        message(FATAL_ERROR "${sample} built from the SDK ran but took no pictures:\n${log}")
    endif()
    message(STATUS "${sample} from the unpacked SDK built and ran: ${n} pictures")
endforeach()
file(REMOVE_RECURSE "${WORK}")
