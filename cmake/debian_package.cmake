# A Debian package of what `cmake --install` puts in place, under /usr: in the
# build folder, `cpack -G DEB` writes tovmira_<version>_<arch>.deb. The libraries
# it needs are found from the programs (dpkg-shlibdeps); the fixed-pitch face and
# Qt's Japanese texts are named here, since no program links them.
set(CPACK_PACKAGE_NAME tovmira)
set(CPACK_PACKAGE_VENDOR "zuvo soft")
set(CPACK_PACKAGE_CONTACT "zuvo soft")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Journal, general ledger and trial balance for small Japanese businesses")
set(CPACK_PACKAGE_DESCRIPTION
  "Bookkeeping for a small business: one business and one fiscal year per file, \
journal entries with consumption-tax categories, the general ledger, a trial \
balance laid out as balance sheet and profit-and-loss statement, the tax figures \
for a return, CSV export, printouts and PDF files, backups and the year-end \
carry-forward.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, qt6-translations-l10n")
# Opening CSV and PDF files and the manual goes through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
