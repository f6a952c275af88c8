name = "Main Test Mod"
version = "1.0"
replace_path = "history/provinces"
replace_path = "Common\Rebel_Types"
replace_path = "history/diplomacy/"
replace_path = { "common/cb_types" }
nested = { replace_path = "common/buildings" }
supported_version = "1.37.*"
