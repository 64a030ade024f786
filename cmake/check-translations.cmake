# Fails when a marked text has no finished translation: lupdate gathers the sources' texts into
# a copy of each .ts (the repository's stays as it is), and lrelease counts what is unfinished.
# cmake -DLUPDATE=... -DLRELEASE=... -DSOURCES=list.txt -DWORK=dir "-DOPTIONS=..." -DTS=a.ts;b.ts
#   -P check-translations.cmake
set(failed FALSE)
file(MAKE_DIRECTORY ${WORK})
foreach(ts ${TS})
  get_filename_component(name ${ts} NAME)
  set(copy ${WORK}/${name})
  file(COPY_FILE ${ts} ${copy})
  execute_process(COMMAND ${LUPDATE} ${OPTIONS} @${SOURCES} -ts ${copy}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(SEND_ERROR "lupdate failed on ${name}:\n${out}")
    set(failed TRUE)
    continue()
  endif()
  execute_process(COMMAND ${LRELEASE} ${copy} -qm ${WORK}/${name}.qm
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  message("${name}: ${out}")
  if(NOT status EQUAL 0)
    message(SEND_ERROR "lrelease failed on ${name}")
    set(failed TRUE)
  elseif(NOT out MATCHES "Generated [0-9]+ translation\\(s\\) \\([0-9]+ finished and 0 unfinished\\)"
      OR out MATCHES "untranslated")
    # Name the texts that lack a translation, from the updated copy.
    file(READ ${copy} body)
    string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*<translation type=\"unfinished\"" missing
      "${body}")
    message(SEND_ERROR "${name}: texts without a translation:\n${missing}")
    set(failed TRUE)
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "translations unfinished")
endif()
