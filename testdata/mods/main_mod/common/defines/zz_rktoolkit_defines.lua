-- RK Diverar defines override (additive; loads over the base defines).
NDefines.NGame.START_DATE = "1500.1.1"
NDefines.NMod.MOD_ONLY = 0.25
