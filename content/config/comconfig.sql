-- The shop's aids: 1 the quiver upgrade (priced by quiverconfig), 2 the perfect-aim charge,
-- 3 to 5 the arrow trails.
CREATE TABLE comconfig (
  id    INTEGER PRIMARY KEY,
  name  TEXT NOT NULL,
  price INTEGER NOT NULL
);
INSERT INTO comconfig (id, name, price) VALUES
  (1, 'Quiver', 150),
  (2, 'Perfect Aim', 60),
  (3, 'Ember Trail', 300),
  (4, 'Frost Trail', 500),
  (5, 'Star Trail', 800);
