# Which folder of src/ may use which: LAYER_<folder> lists the folders whose
# headers the folder's files may include; a folder may always include its own.
# Uses point downwards only:
#   shell, cli -> model -> capabilities -> books -> platform
# Every folder of src/ has a line here; cmake/check_layers.cmake refuses a folder
# without one and any include this table does not allow. tests/, bench/ and fuzz/
# are not checked: they may use every folder. docs/architecture.md explains the
# table, the sideways uses between capabilities included.

# Text, CP932, dates, files, the desktop interfaces. No bookkeeping knowledge.
set(LAYER_platform "")
# Journal rows, the journal, the chart of accounts, business types, Fixed4.
set(LAYER_books platform)

# The capabilities. Each may use books and platform; the uses between them are
# listed one by one and each is explained in docs/architecture.md.
set(LAYER_storage platform books)
set(LAYER_forms platform books)
set(LAYER_posting platform books)
set(LAYER_views platform books)
set(LAYER_history platform books storage)
set(LAYER_search platform books posting)
set(LAYER_import platform books storage posting)
set(LAYER_output platform books views history)
set(LAYER_taxreturn platform books storage output)
set(LAYER_monthly platform books views output)
set(LAYER_assets platform books storage views)
set(LAYER_yearend platform books storage taxreturn assets)
set(LAYER_statements platform books storage views output taxreturn assets)

# The application without widgets, over every capability.
set(LAYER_model platform books storage forms posting views history search import output
  taxreturn monthly assets yearend statements)

# The programs: the headless tool needs no application model; the desktop
# application uses everything below it.
set(LAYER_cli platform books storage forms posting views history search import output
  taxreturn monthly assets yearend statements)
set(LAYER_shell platform books storage forms posting views history search import output
  taxreturn monthly assets yearend statements model)
