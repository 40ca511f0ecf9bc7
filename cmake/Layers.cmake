# The layers of src/, lowest first. A folder may include its own headers and those of folders
# in lower layers; folders of one layer may include each other one way only. A subfolder
# belongs to its parent's layer unless it is listed itself. Every listed folder must exist.
# docs/ARCHITECTURE.md explains each layer.
set(LANEWISE_LAYERS
  "platform"
  "model"
  "store device"
  "app"
  "logtext"
  "hub"
  "calendar logview loglists edit newsession import export charts hrdownload imageupload firmware diagnostics watch settings reports updater"
  "mainwindow"
  "shell"
  ".")

# Crossings that are known and on their way out; each is "from>to". The check names any that
# is no longer needed.
set(LANEWISE_LAYER_ALLOWANCES)
