name = "Other Descriptor"
replace_path = "common/buildings"
