-- PVP stages 1 to 4. level: the computer opponent's strength L; its five shots aim at a total
-- drawn from 5L-5 to 5L+3. fee: entry fee; a won or drawn match pays twice the fee.
-- Each stage is reachable with the bow of the same number (20, 30, 40, 50).
CREATE TABLE pvpconfig (
  id             INTEGER PRIMARY KEY,
  name           TEXT NOT NULL,
  jianbatype     INTEGER NOT NULL,
  handspeed      INTEGER NOT NULL,
  breathspeed    INTEGER NOT NULL,
  movespeed      INTEGER NOT NULL,
  level          INTEGER NOT NULL,
  fee            INTEGER NOT NULL,
  windmin        REAL NOT NULL,
  windmax        REAL NOT NULL,
  jianbadistance REAL NOT NULL
);
INSERT INTO pvpconfig (id, name, jianbatype, handspeed, breathspeed, movespeed, level, fee, windmin, windmax, jianbadistance) VALUES
  (1, 'Village Green', 1, 10, 15, 25, 7, 50, 0.0, 1.0, 18.0),
  (2, 'River Ford', 1, 11, 25, 25, 8, 100, 0.5, 2.0, 28.0),
  (3, 'Castle Yard', 2, 12, 35, 30, 9, 200, 1.5, 3.5, 38.0),
  (4, 'Dragon Arena', 2, 13, 45, 40, 10, 400, 2.5, 5.0, 48.0);
