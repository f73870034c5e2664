x revision: 2.00, date: 3 March 1999- 08:05:03 ";
