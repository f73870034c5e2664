x revision: 99999.99, date: old";
