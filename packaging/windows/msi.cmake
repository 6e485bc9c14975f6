# The MSI package for deployment tools (`cmake --build --preset windows
# --target msi`): the install tree laid out in msi-stage, as CPack lays it
# out for the NSIS installer and the zip, then built with wixl.
find_program(VELMOR_WIXL wixl)
if(VELMOR_WIXL)
    set(stage ${CMAKE_BINARY_DIR}/msi-stage)
    add_custom_target(msi
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
        COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix ${stage} --strip
        # The programs it packs signed, where the builder gives a certificate
        # (stripping above would take a signature made earlier away).
        COMMAND ${PROJECT_SOURCE_DIR}/tools/windows/sign.sh --programs ${stage}
        COMMAND ${CMAKE_CURRENT_LIST_DIR}/build-msi.sh ${stage} ${PROJECT_VERSION}
                ${CMAKE_BINARY_DIR}/velmor-variables-${PROJECT_VERSION}-win64.msi
        COMMENT "Building the MSI package"
        VERBATIM)
    add_dependencies(msi velmor-variables velmor-vars)
endif()
