# The layer table of the small tree the layer check's own tests run on: each rule is broken once
# (store includes shell, calendar and logview include each other, nowhere has no layer, ghost
# is listed but missing).
set(LANEWISE_LAYERS
  "platform"
  "model"
  "store"
  "calendar logview ghost"
  "shell")
set(LANEWISE_LAYER_ALLOWANCES)
