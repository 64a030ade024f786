# The Debian package, made by CPack's DEB generator from the install rules (cmake/install.cmake),
# so that the package holds exactly what `make install` puts down: `make deb`, or
# `cpack -G DEB` in the build folder. Its dependencies are computed from the binaries by
# dpkg-shlibdeps. What only a package needs (the manual pages compressed, the copyright and the
# changelog) is added by the install step below, which CPack runs with VW_DEBIAN_PACKAGE set.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog VW_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT VW_CHANGELOG_TOP MATCHES "^versewell \\(${VW_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog has no entry for version ${VW_VERSION} on top")
endif()

install(CODE "
  if(VW_DEBIAN_PACKAGE)
    set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    foreach(page versewell bookc)
      execute_process(COMMAND gzip -9nf \"\${root}/${CMAKE_INSTALL_MANDIR}/man1/\${page}.1\"
        RESULT_VARIABLE status)
      if(NOT status EQUAL 0)
        message(FATAL_ERROR \"cannot compress \${page}.1\")
      endif()
    endforeach()
    set(doc \"\${root}/${CMAKE_INSTALL_DATADIR}/doc/versewell\")
    file(MAKE_DIRECTORY \"\${doc}\")
    file(COPY_FILE \"${PROJECT_SOURCE_DIR}/packaging/copyright\" \"\${doc}/copyright\")
    file(COPY_FILE \"${PROJECT_SOURCE_DIR}/packaging/changelog\" \"\${doc}/changelog\")
    execute_process(COMMAND gzip -9nf \"\${doc}/changelog\" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR \"cannot compress the changelog\")
    endif()
  endif()" COMPONENT reader)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME versewell)
set(CPACK_PACKAGE_VERSION ${VW_VERSION})
set(CPACK_PACKAGE_VENDOR Quillmere)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_CUSTOM_INSTALL_VARIABLES VW_DEBIAN_PACKAGE=ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reader of the talks on Exodus, in Hebrew")
# The long description under the summary; CPack indents each line and marks the empty one.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Versewell is a desktop reader for one Hebrew book: fifty-three talks on the
book of Exodus and their section index, carried inside the program. It opens
where the reader left off, or on the talk of this week's Torah portion, and
searches the whole book for a Hebrew word. Its interface is Hebrew under a
Hebrew locale and English under any other.

The package also holds bookc, the compiler of the book's sources.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quillmere <packages@quillmere.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "http://${VW_MAKER_HOST}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The reader shows the book in a Hebrew font of the desktop's; culmus has the ones it prefers.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "culmus")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_BINARY_DIR}/packages)
include(CPack)
