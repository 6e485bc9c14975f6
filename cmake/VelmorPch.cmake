# Precompiled headers: the Qt and standard headers nearly every file uses.
# The first target of a kind builds them; the others of that kind reuse them
# (same flags, same Qt modules). VELMOR_PCH=OFF builds without.
option(VELMOR_PCH "Precompile the Qt headers" ON)
set(VELMOR_PCH_CORE <QByteArray> <QDir> <QFile> <QHash> <QList> <QMap> <QObject> <QString> <QStringList>
    <QVariant> <functional> <map> <memory> <optional> <vector>)
set(VELMOR_PCH_GUI ${VELMOR_PCH_CORE} <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGridLayout>
    <QHBoxLayout> <QLabel> <QLineEdit> <QPainter> <QPushButton> <QTabWidget> <QVBoxLayout> <QWidget>)
# velmor_use_pch(TARGET FIRST [GUI] [TEST]): TARGET precompiles the headers when it is
# FIRST, and reuses FIRST's otherwise.
function(velmor_use_pch target first)
    if(NOT VELMOR_PCH)
        return()
    endif()
    cmake_parse_arguments(ARG "GUI;TEST" "" "" ${ARGN})
    if(target STREQUAL first)
        set(headers ${VELMOR_PCH_CORE})
        if(ARG_GUI)
            set(headers ${VELMOR_PCH_GUI})
        endif()
        if(ARG_TEST)
            list(APPEND headers <QTest>)
        endif()
        target_precompile_headers(${target} PRIVATE ${headers})
    else()
        target_precompile_headers(${target} REUSE_FROM ${first})
    endif()
endfunction()
