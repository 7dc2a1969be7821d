# The launcher's catalogues: zindle_<language>.ts for each language it speaks, made and kept up
# to date with lupdate (the target zindle_update_catalogues; see "Adding a language" in
# README.md). A new language is one more file in this list. The texts in the source are
# English; zindle_en.ts holds only their plural forms ("%n files" for one file and more).
set(ZINDLE_CATALOGUES zindle_de.ts zindle_en.ts zindle_es.ts zindle_fr.ts)
list(TRANSFORM ZINDLE_CATALOGUES PREPEND "${CMAKE_CURRENT_LIST_DIR}/")
