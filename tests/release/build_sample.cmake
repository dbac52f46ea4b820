# Builds the sample application from its own folder against the laid-out
# SDK, as a host developer builds it: its sources must need nothing of this
# tree but what the SDK ships.
#   cmake -DSOURCE=samples/ledger -DSDK=build/sdk -DTOOLCHAIN=... -DOUT=dir -P build_sample.cmake
cmake_minimum_required(VERSION 3.22)
file(REMOVE_RECURSE "${OUT}")
execute_process(
    COMMAND ${CMAKE_COMMAND} -S "${SOURCE}" -B "${OUT}" -G Ninja -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}
            -DCMAKE_PREFIX_PATH=${SDK} -DCMAKE_BUILD_TYPE=Release
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "configuring the sample against ${SDK} failed:\n${out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build "${OUT}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "building the sample against ${SDK} failed:\n${out}")
endif()
foreach(file ledger.exe quorvanev6.dll qvframework.dll)
    if(NOT EXISTS "${OUT}/${file}")
        message(FATAL_ERROR "the sample's build has no ${file}")
    endif()
endforeach()
file(REMOVE_RECURSE "${OUT}")
