-- Quiver upgrades: the price of level id, each level one more arrow in every single-player round.
CREATE TABLE quiverconfig (
  id    INTEGER PRIMARY KEY,
  price INTEGER NOT NULL
);
INSERT INTO quiverconfig (id, price) VALUES
  (1, 150),
  (2, 300),
  (3, 500),
  (4, 800),
  (5, 1200);
