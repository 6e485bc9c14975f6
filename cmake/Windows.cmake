# The Windows programs, cross-built with MinGW-w64 on this Linux machine:
# tests run under Wine, and the programs are deployed beside the Qt and MinGW
# runtime DLLs and plugins they need, and no more.
if(NOT WIN32)
    return()
endif()
enable_language(RC)

# The MinGW runtime the Qt DLLs and our programs link against.
set(VELMOR_MINGW_RUNTIME)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        message(FATAL_ERROR "MinGW runtime ${dll} not found (g++-mingw-w64-x86-64-posix installed?)")
    endif()
    list(APPEND VELMOR_MINGW_RUNTIME ${path})
endforeach()

get_target_property(VELMOR_QT_CORE_DLL Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(VELMOR_QT_BIN_DIR ${VELMOR_QT_CORE_DLL} DIRECTORY)
get_filename_component(VELMOR_QT_PREFIX ${VELMOR_QT_BIN_DIR} DIRECTORY)
set(VELMOR_QT_PLUGIN_DIR ${VELMOR_QT_PREFIX}/plugins)

# What the programs need at run time, as windeployqt would lay it out.
set(VELMOR_QT_DLLS Qt6Core Qt6Gui Qt6Widgets)
set(VELMOR_QT_PLUGINS platforms/qwindows styles/qwindowsvistastyle)

# Qt's own translations of the dialogs' languages (a field's context menu),
# from the host's Debian package of the same Qt version: a .qm file is the
# same on every platform. The programs look for them in "translations"
# beside themselves.
find_path(VELMOR_QT_TRANSLATIONS_DIR qtbase_fr.qm PATHS /usr/share/qt6/translations
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT VELMOR_QT_TRANSLATIONS_DIR)
    message(FATAL_ERROR "Qt's translations not found in /usr/share/qt6/translations (qt6-translations-l10n installed?)")
endif()
set(VELMOR_QT_TRANSLATIONS)
foreach(language fr de it)
    list(APPEND VELMOR_QT_TRANSLATIONS ${VELMOR_QT_TRANSLATIONS_DIR}/qtbase_${language}.qm)
endforeach()

# velmor_windows_translations(NAME DIR): a target NAME that copies them into DIR/translations.
function(velmor_windows_translations name dir)
    add_custom_target(${name} ALL
                      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}/translations
                      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VELMOR_QT_TRANSLATIONS} ${dir}/translations
                      VERBATIM)
endfunction()

function(velmor_windows_path out unix_path)
    string(REPLACE "/" "\\" native "${unix_path}")
    set(${out} "Z:${native}" PARENT_SCOPE)
endfunction()

if(CMAKE_CROSSCOMPILING)
    find_program(VELMOR_WINE NAMES wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    set(VELMOR_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
    set(dirs ${VELMOR_QT_BIN_DIR})
    foreach(dll ${VELMOR_MINGW_RUNTIME})
        get_filename_component(dir ${dll} DIRECTORY)
        list(APPEND dirs ${dir})
    endforeach()
    list(REMOVE_DUPLICATES dirs)
    set(VELMOR_WINE_DLL_PATH)
    foreach(dir ${dirs})
        velmor_windows_path(native ${dir})
        list(APPEND VELMOR_WINE_DLL_PATH ${native})
    endforeach()
    string(REPLACE ";" "\\;" VELMOR_WINE_DLL_PATH "${VELMOR_WINE_DLL_PATH}")
    velmor_windows_path(VELMOR_WINE_PLUGIN_PATH ${VELMOR_QT_PLUGIN_DIR})
    configure_file(${PROJECT_SOURCE_DIR}/tools/windows/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run.sh
                   @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                   WORLD_READ WORLD_EXECUTE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run.sh)
endif()

# velmor_windows_deploy(TARGET): copies the runtime beside TARGET's .exe, so
# the program starts from its build folder as installed.
function(velmor_windows_deploy target)
    set(files ${VELMOR_MINGW_RUNTIME})
    foreach(dll ${VELMOR_QT_DLLS})
        list(APPEND files ${VELMOR_QT_BIN_DIR}/${dll}.dll)
    endforeach()
    set(commands COMMAND ${CMAKE_COMMAND} -E copy_if_different ${files} $<TARGET_FILE_DIR:${target}>
                 COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:${target}>/translations
                 COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VELMOR_QT_TRANSLATIONS}
                         $<TARGET_FILE_DIR:${target}>/translations)
    foreach(plugin ${VELMOR_QT_PLUGINS})
        get_filename_component(kind ${plugin} DIRECTORY)
        list(APPEND commands
             COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:${target}>/${kind}
             COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VELMOR_QT_PLUGIN_DIR}/${plugin}.dll
                     $<TARGET_FILE_DIR:${target}>/${kind})
    endforeach()
    add_custom_target(${target}-runtime ALL ${commands} VERBATIM)
endfunction()

# velmor_windows_resources(TARGET DESCRIPTION): version information and the
# manifest, compiled into TARGET.
function(velmor_windows_resources target description)
    set(VELMOR_MANIFEST ${PROJECT_SOURCE_DIR}/packaging/windows/velmor.manifest)
    set(VELMOR_DESCRIPTION ${description})
    set(rc ${CMAKE_BINARY_DIR}/${target}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/velmor.rc.in ${rc} @ONLY)
    target_sources(${target} PRIVATE ${rc})
endfunction()
