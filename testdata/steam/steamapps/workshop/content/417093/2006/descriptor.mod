name = { "block" }
name = "Later Name"
