# The Debian package ./package.sh builds with "cpack -G DEB": both programs
# and their desktop integration under /usr. dpkg-shlibdeps finds the Qt
# libraries; what the programs load by name at run time is listed by hand.
# The xcb platform plugin comes with libqt6gui6 on Debian 12, so the shared
# libraries already pull it in. The menu, MIME and icon caches are refreshed
# by the triggers of desktop-file-utils, shared-mime-info and
# hicolor-icon-theme, so the package needs no maintainer scripts.
set(CPACK_PACKAGE_NAME lompar)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_VENDOR "Lompar")
set(CPACK_PACKAGE_CONTACT "Lompar developers <maintainers@lompar.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "classroom tests: task editor and player (Russian interface)")
string(JOIN "\n" CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A teacher writes a task file with taskeditor: a multiple-choice test or"
    "a knowledge check with typed answers, grading thresholds and an optional"
    "password. A student runs it with taskplayer, answers question by question"
    "and, once the teacher's password is typed, sees the count, percentage,"
    "grade and a review of every answer. The user interface is in Russian.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# qtbase_ru: Qt's own dialogs and buttons in Russian.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
# Any font with Cyrillic will do, and libfontconfig1 already pulls one in;
# DejaVu is the one the programs are tested with.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
