# Sources of the library that make no Windows call: they build for the DLL
# and natively alike (paths relative to the source tree's root).
set(QV_PURE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../ui/aboutdlg_logic.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../util/files/backup_logic.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../util/bytes/formatbytes_logic.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../util/time/localtime_logic.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../util/palette/palette_logic.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../version/versionblock_logic.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../version/versioncheck_logic.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../version/versioninfo_logic.cpp
)
