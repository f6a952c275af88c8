name="  "
version="2"
