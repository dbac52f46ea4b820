# Sources of the library that make no Windows call: they build for the DLL
# and natively alike (paths relative to the source tree's root).
set(QV_PURE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../version/versionword.cpp
)
