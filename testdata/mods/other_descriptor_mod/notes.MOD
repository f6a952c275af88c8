replace_path = "common/tradegoods"
