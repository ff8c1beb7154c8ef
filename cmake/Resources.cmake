# Builds one resource set (a binary Qt resource file) per language:
#   strings.tsv   every resources/strings/<lang>/*.tsv joined in name order
#   codepage.txt  the legacy code page of the language
#   bitmaps/*.png the shared bitmaps
#   ui.qm         the translation of the dialog texts: every resources/translations/<lang>/*.ts
find_program(K740_RCC rcc HINTS /usr/lib/qt6/libexec ${QT6_INSTALL_PREFIX}/libexec REQUIRED)
find_program(K740_LRELEASE lrelease HINTS /usr/lib/qt6/bin ${QT6_INSTALL_PREFIX}/bin)

function(k740_resource_set lang codepage out_var)
  set(src ${CMAKE_SOURCE_DIR}/resources)
  set(work ${CMAKE_BINARY_DIR}/resources/${lang})
  file(GLOB string_files CONFIGURE_DEPENDS ${src}/strings/${lang}/*.tsv)
  file(GLOB bitmap_files CONFIGURE_DEPENDS ${src}/bitmaps/*.png)
  file(GLOB ts_files CONFIGURE_DEPENDS ${src}/translations/${lang}/*.ts)
  set(out ${CMAKE_BINARY_DIR}/ResDll-${lang}.rcc)
  set(deps ${string_files} ${bitmap_files} ${CMAKE_SOURCE_DIR}/cmake/PackResourceSet.cmake)
  set(qm_arg "")
  if(ts_files AND K740_LRELEASE)
    list(APPEND deps ${ts_files})
    list(JOIN ts_files "|" ts_joined)
    set(qm_arg -DTS_FILES=${ts_joined} -DLRELEASE=${K740_LRELEASE})
  endif()
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DLANG=${lang} -DCODEPAGE=${codepage} -DSRC=${src} -DWORK=${work}
            -DRCC=${K740_RCC} -DOUT=${out} ${qm_arg}
            -P ${CMAKE_SOURCE_DIR}/cmake/PackResourceSet.cmake
    DEPENDS ${deps}
    COMMENT "Resource set ${lang}"
    VERBATIM)
  set(${out_var} ${out} PARENT_SCOPE)
endfunction()
