# Unity builds: a target's sources compiled a few to a file, so that the Qt
# headers are parsed once per group instead of once per source (they are most
# of each file's compile time). The group files name the sources by their path
# under the project, never an absolute one, so that they and what they compile
# to are the same in every clone and the compiler cache, keyed relative to the
# clone, serves them in the next one. CMake's own UNITY_BUILD writes absolute
# paths into its group files and so misses the cache in every new clone.
# VELMOR_UNITY=OFF compiles each source on its own.
option(VELMOR_UNITY "Compile each library's and test runner's sources a few to a file" ON)
set(VELMOR_UNITY_GROUP 8 CACHE STRING "Sources per unity file")

# velmor_unity(TARGET): TARGET's .cpp sources in groups; call once all are added.
function(velmor_unity target)
    if(NOT VELMOR_UNITY)
        return()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(dir ${target} SOURCE_DIR)
    set(grouped)
    foreach(source ${sources})
        get_filename_component(path ${source} ABSOLUTE BASE_DIR ${dir})
        file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${path})
        # A source with compile settings of its own is compiled on its own.
        get_source_file_property(defines ${path} TARGET_DIRECTORY ${target} COMPILE_DEFINITIONS)
        get_source_file_property(options ${path} TARGET_DIRECTORY ${target} COMPILE_OPTIONS)
        if(path MATCHES "\\.cpp$" AND NOT relative MATCHES "^\\.\\./" AND NOT defines AND NOT options)
            list(APPEND grouped ${relative})
        endif()
    endforeach()
    list(LENGTH grouped count)
    if(count LESS 2)
        return()
    endif()
    # Groups of even size, none over VELMOR_UNITY_GROUP: no group of one left over.
    math(EXPR groups "(${count} + ${VELMOR_UNITY_GROUP} - 1) / ${VELMOR_UNITY_GROUP}")
    set(group 0)
    set(content "")
    set(index 0)
    foreach(relative ${grouped})
        string(APPEND content "#include \"${relative}\"\n")
        set_source_files_properties(${PROJECT_SOURCE_DIR}/${relative} TARGET_DIRECTORY ${target}
            PROPERTIES HEADER_FILE_ONLY ON)
        math(EXPR index "${index} + 1")
        # Group g ends after source (g + 1) * count / groups.
        math(EXPR end "(${group} + 1) * ${count} / ${groups}")
        if(index EQUAL end)
            # Written only when it changes, so an unchanged group is not rebuilt.
            set(file ${CMAKE_CURRENT_BINARY_DIR}/${target}_unity/group_${group}.cpp)
            file(CONFIGURE OUTPUT ${file} CONTENT "// Generated: sources of ${target} compiled together.\n${content}")
            target_sources(${target} PRIVATE ${file})
            math(EXPR group "${group} + 1")
            set(content "")
        endif()
    endforeach()
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()
