replace_path = "common/governments"
