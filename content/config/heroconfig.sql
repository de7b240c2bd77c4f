-- Heroes: 1 the archer every new player has, 2 the second archer sold in the shop.
CREATE TABLE heroconfig (
  id    INTEGER PRIMARY KEY,
  name  TEXT NOT NULL,
  price INTEGER NOT NULL
);
INSERT INTO heroconfig (id, name, price) VALUES
  (1, 'Rowan', 100),
  (2, 'Wren', 600);
