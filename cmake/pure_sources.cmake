# Sources of the library that make no Windows call: they build for the DLL
# and natively alike (paths relative to the source tree's root).
set(QV_PURE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../ui/abouttext.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../util/backupname.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../util/bytesize.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../util/timefields.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../util/colourtable.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../version/versiontext.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../version/versionword.cpp
)
