def check_all(d):
    pass
