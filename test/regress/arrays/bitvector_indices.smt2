; Arrays indexed by bit-vectors: distinct constant indices are passed.
; EXPECT: unsat
; EXPECT: sat
(set-logic QF_ABV)
(declare-const a (Array (_ BitVec 8) (_ BitVec 8)))
(declare-const x (_ BitVec 8))
(push 1)
(assert (not (= (select (store a #x01 x) #x02) (select a #x02))))
(check-sat)
(pop 1)
(assert (= (select (store a #x01 x) #x02) (bvadd x #x01)))
(assert (= (select a #x00) #x00))
(check-sat)
