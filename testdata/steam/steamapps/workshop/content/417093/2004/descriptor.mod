name=" Spaced Out "
