"""The model's default random source, PCG32 with Lemire's bounded draw, written out in Python so
that a test can say where the seeding puts its first creatures."""

MASK = 2**64 - 1
MULTIPLIER = 6364136223846793005
DEFAULT_STREAM = 54


class Pcg32:
    """The generator as the model's RandSeed(seed) leaves it."""

    def __init__(self, seed, stream=DEFAULT_STREAM):
        self.increment = ((stream << 1) | 1) & MASK
        self.state = 0
        self._advance()
        self.state = (self.state + seed) & MASK
        self._advance()

    def _advance(self):
        self.state = (self.state * MULTIPLIER + self.increment) & MASK

    def next(self):
        old = self.state
        self._advance()
        xor_shifted = (((old >> 18) ^ old) >> 27) & 0xFFFFFFFF
        rotation = old >> 59
        return ((xor_shifted >> rotation) | (xor_shifted << ((-rotation) & 31))) & 0xFFFFFFFF

    def below(self, bound):
        product = self.next() * bound
        if product & 0xFFFFFFFF < bound:
            threshold = (2**32 - bound) % bound
            while product & 0xFFFFFFFF < threshold:
                product = self.next() * bound
        return product >> 32
