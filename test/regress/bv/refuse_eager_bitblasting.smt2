; Eager bit-blasting needs preprocessing passes that do not exist yet: the
; assertion and the check that finish the set-up both say so.
; EXPECT: (error "eager bit-blasting (option bitblast) is not yet supported")
; EXPECT: (error "eager bit-blasting (option bitblast) is not yet supported")
(set-option :bitblast eager)
(set-logic QF_BV)
(declare-const x (_ BitVec 4))
(assert (= x #x1))
(check-sat)
