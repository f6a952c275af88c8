name="alpha tweaks"
