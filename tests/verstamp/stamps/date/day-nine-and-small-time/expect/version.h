x revision: 1.01, date: 9 December 2001- 01:02:03 ";
