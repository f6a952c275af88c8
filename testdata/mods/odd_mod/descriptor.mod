name = "Odd Mod"
replace_path = "map"
