# Packs a laid-out SDK as one zip whose single top folder is NAME.
#   cmake -DSDK=build/sdk -DNAME=<the SDK's name> -DZIP=out.zip -P pack_sdk.cmake
cmake_minimum_required(VERSION 3.22)
get_filename_component(zip "${ZIP}" ABSOLUTE)
set(stage "${zip}.stage")
file(REMOVE_RECURSE "${stage}")
file(REMOVE "${zip}")
file(MAKE_DIRECTORY "${stage}")
file(COPY "${SDK}/" DESTINATION "${stage}/${NAME}")
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf "${zip}" --format=zip "${NAME}"
                WORKING_DIRECTORY "${stage}" RESULT_VARIABLE rc)
file(REMOVE_RECURSE "${stage}")
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "packing ${SDK} as ${zip} failed")
endif()
