# Run by cpack (CPACK_PRE_BUILD_SCRIPTS) once it has installed, and stripped,
# the files into its staging folder and before it packs them: signing the
# build tree's programs would not do, since stripping drops the signature.
# Without a certificate sign.sh says so and signs nothing.
execute_process(
    COMMAND "${CMAKE_CURRENT_LIST_DIR}/sign.sh" --programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "signing the programs in ${CPACK_TEMPORARY_INSTALL_DIRECTORY} failed")
endif()
