# The layers of src/, lowest first. A folder may include its own headers and those of folders
# in lower layers; folders of one layer may include each other one way only. A subfolder
# belongs to its parent's layer unless it is listed itself. docs/ARCHITECTURE.md explains
# each layer.
set(LANEWISE_LAYERS
  "platform charts/kit reports/engine"
  "model"
  "store device"
  "app"
  "mainwindow/hub"
  "mainwindow/layout mainwindow/logview mainwindow/loglists mainwindow/calendar mainwindow/imageupload mainwindow/edit device/firmware/window device/diagnostics/window charts import export downloads watch settings reports updater"
  "mainwindow"
  "shell"
  ".")

# Crossings that are known and on their way out; each is "from>to". The check names any that
# is no longer needed.
set(LANEWISE_LAYER_ALLOWANCES)
