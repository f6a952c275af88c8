name="Better Borders"
supported_version="1.37.*"
name="Ignored Second Name"
