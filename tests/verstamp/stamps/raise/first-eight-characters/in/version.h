x revision: 1.0912345678, date: old";
