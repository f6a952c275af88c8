name = "Geography Cases"
supported_version = "1.37.*"
