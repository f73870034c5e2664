x revision: 1.5E1, date: old";
