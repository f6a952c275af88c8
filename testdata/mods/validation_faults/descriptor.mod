name = "Validation Faults"
supported_version = "1.37.*"
