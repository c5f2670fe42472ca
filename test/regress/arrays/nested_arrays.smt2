; Arrays of arrays: writing a row of a matrix leaves the other rows alone.
; EXPECT: unsat
(set-logic QF_AX)
(declare-sort I 0)
(declare-sort E 0)
(declare-const m (Array I (Array I E)))
(declare-const r (Array I E))
(declare-const i I)
(declare-const j I)
(declare-const k I)
(assert (not (= i j)))
(assert (not (= (select (select (store m i r) j) k) (select (select m j) k))))
(check-sat)
