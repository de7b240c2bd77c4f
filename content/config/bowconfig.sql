-- Bows. power: the farthest target distance the bow reaches (the shop's bar is power / 50).
-- Bow 1 is every new player's bow.
CREATE TABLE bowconfig (
  id    INTEGER PRIMARY KEY,
  name  TEXT NOT NULL,
  power INTEGER NOT NULL,
  price INTEGER NOT NULL
);
INSERT INTO bowconfig (id, name, power, price) VALUES
  (1, 'Hunter Bow', 20, 100),
  (2, 'Ash Longbow', 30, 500),
  (3, 'Yew Warbow', 40, 1200),
  (4, 'Dragon Bow', 50, 2500);
