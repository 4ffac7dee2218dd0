"""Census rows of the module in the shape nerim-batch's CSV has."""
import numpy as np


def plain(rows):
    """The rows as an int array of shape (n, 3): chronon, fish, sharks."""
    return np.stack([rows["chronon"], rows["fish"], rows["sharks"]], axis=1)
